#pragma once
// Settings of the build: web page addresses and advert placement ids. Each can be given
// another value when configuring (cmake -DVZ_AGREEMENT_URL=..., -DVZ_ANDROID_REWARD_VIDEO_ID=...).

namespace vz::BuildSettings {

#ifndef VZ_AGREEMENT_URL
#define VZ_AGREEMENT_URL "https://www.example.com/vazurur/user-agreement.html"
#endif
#ifndef VZ_PRIVACY_URL_ANDROID
#define VZ_PRIVACY_URL_ANDROID "https://www.example.com/vazurur/privacy-android.html"
#endif
#ifndef VZ_PRIVACY_URL_OTHER
#define VZ_PRIVACY_URL_OTHER "https://www.example.com/vazurur/privacy.html"
#endif

// Advert placements of the publisher's SDK: nine decimal digits each.
#ifndef VZ_ANDROID_REWARD_VIDEO_ID
#define VZ_ANDROID_REWARD_VIDEO_ID "946207311"
#endif
#ifndef VZ_IOS_REWARD_VIDEO_ID
#define VZ_IOS_REWARD_VIDEO_ID "946207312"
#endif
#ifndef VZ_ANDROID_FULL_VIDEO_ID
#define VZ_ANDROID_FULL_VIDEO_ID "946207313"
#endif
#ifndef VZ_IOS_FULL_VIDEO_ID
#define VZ_IOS_FULL_VIDEO_ID "946207314"
#endif

inline constexpr const char* kUserAgreementUrl = VZ_AGREEMENT_URL;
inline constexpr const char* kPrivacyUrlAndroid = VZ_PRIVACY_URL_ANDROID;
inline constexpr const char* kPrivacyUrlOther = VZ_PRIVACY_URL_OTHER;

inline constexpr const char* kAndroidRewardVideoId = VZ_ANDROID_REWARD_VIDEO_ID;
inline constexpr const char* kIosRewardVideoId = VZ_IOS_REWARD_VIDEO_ID;
inline constexpr const char* kAndroidFullVideoId = VZ_ANDROID_FULL_VIDEO_ID;
inline constexpr const char* kIosFullVideoId = VZ_IOS_FULL_VIDEO_ID;

/// True for a placement id of exactly nine decimal digits.
constexpr bool IsPlacementId(const char* id) {
  int n = 0;
  for (; id[n] != '\0'; ++n)
    if (id[n] < '0' || id[n] > '9') return false;
  return n == 9;
}
static_assert(IsPlacementId(kAndroidRewardVideoId) && IsPlacementId(kIosRewardVideoId) &&
                  IsPlacementId(kAndroidFullVideoId) && IsPlacementId(kIosFullVideoId),
              "advert placement ids are nine decimal digits");

}  // namespace vz::BuildSettings
